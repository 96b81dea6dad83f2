/*
 * Order reporting procedures.
 */
create table orders (
    order_id      integer       not null primary key,
    customer_name varchar(80)   not null,
    placed_on     date          default current_date,
    total         numeric(12,2) check (total >= 0)
);

create index orders_by_customer on orders (customer_name);

-- Monthly totals, newest first.
select customer_name,
       count(*) as order_count,
       sum(total) as revenue
from   orders o
where  o.placed_on >= '2024-01-01'
  and  o.total > 0.5
group by customer_name
having sum(total) > 1000
order by revenue desc;

create procedure close_month @month int, @year int
as
begin
    declare @closed int
    select @closed = count(*) from orders
     where datepart(month, placed_on) = @month
       and datepart(year, placed_on) = @year
    if @@error <> 0
        raiserror 20001 'Could not count the month''s orders'
    update orders set total = total * 1.1 where order_id in (select order_id from orders where total < 10)
    print 'Closed ' + convert(varchar, @closed) + ' orders'
end
go

insert into orders (order_id, customer_name, total)
values (1, 'O''Brien & Sons', 250.00),
       (2, "Smith", 99.95);

/* A comment that
   spans three lines */ delete from orders where order_id = 2;
